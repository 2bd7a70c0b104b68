	.code16gcc
	.text
	.type	forms, @function
forms:
	movb	(%edi,%ebp), %cl
	movb	%cl, (%ebp,%esi)
	cmpb	-1(%edi,%ebx), %cl
	movl	-4(%ebp), %ebx
	movzbl	0(%ebp), %ecx
	subb	%dl, (%esi)
	movw	40000(%ebx), %ax
	movb	$1, -32768(%esi)
	cmpb	%al, table+8(%ebp)
	movb	$32, table-1(%edi)
	pushl	16(%ebp)
	setne	(%ebx)
	imull	$3, 2(%ebx), %eax
	movl	(,%esi,1), %eax
	leal	1(%esi), %ebx
	movb	%cl, (%ebx,%ebp)
	movb	(%esi,%edi), %al
	movb	(%ebx,%esi,2), %al
	movl	4(%esp), %eax
	movb	(%eax), %cl
	movb	(%ebx,%edx), %cl
	movw	65536(%ebx), %ax
	movb	past-table(%ebx), %al
	btl	%eax, (%ebx)
	movsb	(%esi), %es:(%edi)
	stosb	%al, %es:(%edi)
	movb	%fs:(%ebx), %al
	call	*(%ebx)
	jmp	*8(%esi)
#APP
	movb	(%ebx), %al
#NO_APP
	movb	(%ebx), %al
	ret
	.size	forms, .-forms
	.data
table:
	.byte	1
past:
